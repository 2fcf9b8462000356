<?xml version="1.0" encoding="UTF-8"?>
<ogr:FeatureCollection xmlns:ogr="http://ogr.maptools.org/" xmlns:gml="http://www.opengis.net/gml">
  <gml:featureMember><ogr:p><ogr:geometryProperty><Point><pos>nan 6200000</pos></Point></ogr:geometryProperty></ogr:p></gml:featureMember>
  <gml:featureMember><ogr:p><ogr:geometryProperty><Point><pos>0 6200001</pos></Point></ogr:geometryProperty></ogr:p></gml:featureMember>
</ogr:FeatureCollection>
