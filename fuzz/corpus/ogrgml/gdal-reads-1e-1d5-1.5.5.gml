<?xml version="1.0" encoding="UTF-8"?>
<ogr:FeatureCollection xmlns:ogr="http://ogr.maptools.org/" xmlns:gml="http://www.opengis.net/gml">
  <gml:featureMember><ogr:p><ogr:g><gml:Point><gml:pos>1e 6200000</gml:pos></gml:Point></ogr:g></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:p><ogr:g><gml:Point><gml:pos>nan 6200001</gml:pos></gml:Point></ogr:g></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:p><ogr:g><gml:Point><gml:pos>1.5.5 6200002</gml:pos></gml:Point></ogr:g></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:p><ogr:g><gml:Point><gml:pos>6200003 1d5</gml:pos></gml:Point></ogr:g></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:p><ogr:g><gml:Point><gml:pos>7</gml:pos></gml:Point></ogr:g></ogr:p></gml:featureMember>
</ogr:FeatureCollection>
