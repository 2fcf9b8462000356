<?xml version="1.0" encoding="UTF-8"?>
<ogr:FeatureCollection xmlns:ogr="http://ogr.maptools.org/" xmlns:gml="http://www.opengis.net/gml">
  <gml:featureMember><ogr:p gml:id="p.1"><ogr:a><gml:Point><gml:pos>500000 6200000</gml:pos></gml:Point></ogr:a><ogr:b><gml:Point><gml:pos>nan 6200001</gml:pos></gml:Point></ogr:b></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:p gml:id="p.2"><ogr:a><gml:Point><gml:pos>nan 6200002</gml:pos></gml:Point></ogr:a><ogr:b><gml:Point><gml:pos>0 6200003</gml:pos></gml:Point></ogr:b></ogr:p></gml:featureMember>
</ogr:FeatureCollection>
